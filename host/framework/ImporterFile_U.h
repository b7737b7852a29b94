// TImporterFile: reads a delimited text file from another program (digital bookkeeping
// files, returned layouts) line by line into the record layouts of Ugeraarquivo, picking
// the layout by its identifying fields and handing each filled layout to its read handler.
#pragma once

#include "host/data/NLeitorTexto_U.h"
#include "host/framework/Ugeraarquivo_U.h"

#include <functional>
#include <vector>

class TnFraProgresso;

class TImporterFile
{
public:
    // Told a value that cannot be read, with its line (from 1); answers whether reading goes on.
    using TnErroLeitura = std::function<bool(TImporterFile& leitor, const QString& mensagem, qint64 linha)>;

    void SetDiretorio(const QString& pasta) { m_pasta = pasta; }
    void SetArquivo(const QString& nome) { m_arquivo = nome; }
    void SetSeparador(const QString& s) { m_separador = s; }
    void SetCodificacao(TnCodificacaoLeitura c) { m_codificacao = c; }
    void SetProgresso(TnFraProgresso* p) { m_progresso = p; }
    void SetOnErro(TnErroLeitura h) { m_onErro = std::move(h); }
    QString CaminhoArquivo() const;

    Ugeraarquivo::TRecords& Layouts() { return m_layouts; }

    // Reads the whole file (stops when a read handler clears MoreData or the error handler
    // answers false). Without an error handler an unreadable value raises Exception.
    void Execute();
    // The line being read (from 1) and its text for messages.
    qint64 LinhaAtual() const { return m_linha; }
    QString ReferenciaLinha() const { return QStringLiteral("Linha %1").arg(m_linha); }
    qint64 LinhasLidas() const { return m_linha; }
    bool Interrompido() const { return m_interrompido; }

private:
    struct Identificacao { std::vector<int> posicoes; std::vector<std::pair<QString, Ugeraarquivo::TRecord*>> layouts; };
    void Preparar(Ugeraarquivo::TRecords& registros);
    Ugeraarquivo::TRecord* Escolher();
    QString m_pasta;
    QString m_arquivo;
    QString m_separador = QStringLiteral("|");
    TnCodificacaoLeitura m_codificacao = TnCodificacaoLeitura::Automatica;
    TnFraProgresso* m_progresso = nullptr;
    TnErroLeitura m_onErro;
    Ugeraarquivo::TRecords m_layouts;
    std::vector<Identificacao> m_identificacoes;
    std::vector<QStringView> m_partes;
    qint64 m_linha = 0;
    bool m_interrompido = false;
};
