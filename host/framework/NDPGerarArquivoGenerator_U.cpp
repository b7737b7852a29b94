// File generator: the replace question, the record loop and the atomic write.
#include "host/framework/NDPGerarArquivoGenerator_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Woconsts_U.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Writes a text file from declared record types, one line per record. Configurar lets a subclass
// declare the types, Iniciar opens the writer, Escrever drives the handlers through Gravar, and
// Finalizar puts the file in place. Escrever and Finalizar throw when no writer is open, so
// Iniciar must come first.
constexpr qint64 kPassoProgresso = 1000;
}

TnDPGerarArquivoGenerator::TnDPGerarArquivoGenerator() = default;
// Defined here because the header only forward-declares TnGravadorTexto, and unique_ptr needs the
// complete type to delete it.
TnDPGerarArquivoGenerator::~TnDPGerarArquivoGenerator() = default;

void TnDPGerarArquivoGenerator::CriarGravador()
{
    Descartar();
    m_registros.Clear();
}

void TnDPGerarArquivoGenerator::Configurar()
{
    AntesConfigurar();
    DepoisConfigurar();
}

QString TnDPGerarArquivoGenerator::ArquivoDestino() const
{
    const QString nome = const_cast<TnDPGerarArquivoGenerator*>(this)->GetFileNameArquivo();
    // An absolute name wins over the folder; a relative one such as "a.txt" is joined to it.
    if (m_pasta.isEmpty() || QFileInfo(nome).isAbsolute())
        return nome;
    return QDir(m_pasta).filePath(nome);
}

void TnDPGerarArquivoGenerator::Iniciar()
{
    Descartar();
    m_gravados = 0;
    const QString arquivo = ArquivoDestino();
    if (QFileInfo(arquivo).isFile() && !m_substituirTodos) {
        const int r = nMessageDlg(Format(Woconsts::infoMSubistituirArquivoDestino(), {QFileInfo(arquivo).fileName()}),
                                  TnTipoDlg::Confirmacao,
                                  {QStringLiteral("Sim"), QStringLiteral("Sim para todos"), QStringLiteral("Não")}, 2);
        // Answers are button indexes: 0 goes on, 1 also silences the question for later runs of
        // this object, anything else throws before a writer exists.
        if (r == 1)
            m_substituirTodos = true;
        else if (r != 0)
            throw Exception(Woconsts::erroMGravarcaoArquivoDestinoCancelada());
    }
    m_gravador = std::make_unique<TnFileStreamNotUnicode>(arquivo);
    if (m_faixa > 0)
        SetProgressoTotal(m_faixa, QFileInfo(arquivo).fileName());
    else if (Progresso())
        Progresso()->SetCircular(true);
}

void TnDPGerarArquivoGenerator::Gravar(Ugeraarquivo::TRecord& r)
{
    r.Clear();
    // A fill handler answering false skips this record: no line, no count, but the loop goes on.
    if (r.OnPreencher && !r.OnPreencher(r))
        return;
    m_linha.resize(0);   // keeps the capacity
    r.Anexar(m_linha, m_delimitador);
    m_gravador->EscreverLinha(m_linha);
    if (++m_gravados % kPassoProgresso == 0) {
        if (m_faixa > 0)
            IncProgressoTotal(QString(), kPassoProgresso);
        // Checked once per 1000 written records; the EAbort reaches the catch in Escrever, which
        // discards the writer.
        if (ProcessMessages())
            throw EAbort();
    }
}

void TnDPGerarArquivoGenerator::Escrever()
{
    if (!m_gravador)
        throw Exception(QStringLiteral("O arquivo de destino não foi aberto!"));
    try {
        for (auto& r : m_registros.Itens()) {
            if (!r->OnProximo) {
                Gravar(*r);
                continue;
            }
            while (r->OnProximo(*r))
                Gravar(*r);
        }
    } catch (...) {
        Descartar();
        throw;
    }
}

void TnDPGerarArquivoGenerator::Finalizar()
{
    if (!m_gravador)
        throw Exception(QStringLiteral("O arquivo de destino não foi aberto!"));
    m_gravador->Concluir();
    m_gravador.reset();
}

void TnDPGerarArquivoGenerator::Descartar()
{
    if (m_gravador)
        m_gravador->Cancelar();
    m_gravador.reset();
}
